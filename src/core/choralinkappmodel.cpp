#include "choralinkappmodel.h"

ChoralinkAppModel::ChoralinkAppModel(QObject* parent) : QObject(parent) {}

ChoralinkAppModel::~ChoralinkAppModel() = default;
