/*
 * Decides from a build's display identifier whether the process has to be tied to Wi-Fi, and does
 * the tying through JNI. buildDisplayId supplies the text that needsWifiRouting tests, and a true
 * answer there is the reason to call routeTrafficOverWifi; the three do not call each other, so
 * that order is up to the caller. Off Android the two platform calls are stubs, while the
 * identifier test is the same on every platform.
 */
#include "androidplatform.h"

#include <QLatin1StringView>

#ifdef Q_OS_ANDROID
#include <QCoreApplication>
#include <QJniEnvironment>
#include <QJniObject>
#endif

namespace {

// Display identifiers of the maker's own Android-based audio devices.
constexpr QLatin1StringView kOwnDeviceIds[] = {QLatin1StringView("LyricEQ-TVK"),
                                               QLatin1StringView("tavik_lyric2")};

} // namespace

// A case-sensitive substring test, so a longer identifier that contains a listed one matches too.
// An empty identifier matches nothing and gives true.
bool AndroidPlatform::needsWifiRouting(const QString& displayId) {
    for (const QLatin1StringView id : kOwnDeviceIds) {
        if (displayId.contains(id)) {
            return false;
        }
    }
    return true;
}

#ifdef Q_OS_ANDROID

std::optional<QString> AndroidPlatform::buildDisplayId() {
    const QJniObject display =
        QJniObject::getStaticObjectField("android/os/Build", "DISPLAY", "Ljava/lang/String;");
    // A field that cannot be read gives an empty string, not nullopt, so on Android the result
    // always holds a value.
    return display.isValid() ? display.toString() : QString();
}

bool AndroidPlatform::routeTrafficOverWifi() {
    // ConnectivityManager.bindProcessToNetwork(the first network with Wi-Fi transport).
    const QJniObject context(QNativeInterface::QAndroidApplication::context());
    const QJniObject serviceName = QJniObject::getStaticObjectField(
        "android/content/Context", "CONNECTIVITY_SERVICE", "Ljava/lang/String;");
    const QJniObject manager =
        context.callObjectMethod("getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;",
                                 serviceName.object<jstring>());
    if (!manager.isValid()) {
        return false;
    }
    const QJniObject networks =
        manager.callObjectMethod("getAllNetworks", "()[Landroid/net/Network;");
    if (!networks.isValid()) {
        return false;
    }
    const jint wifi =
        QJniObject::getStaticField<jint>("android/net/NetworkCapabilities", "TRANSPORT_WIFI");
    QJniEnvironment env;
    const auto array = networks.object<jobjectArray>();
    const jsize count = env->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        // fromLocalRef takes over the local reference and frees it at the end of each pass, so
        // references do not pile up over a long array.
        const QJniObject network = QJniObject::fromLocalRef(env->GetObjectArrayElement(array, i));
        const QJniObject capabilities = manager.callObjectMethod(
            "getNetworkCapabilities", "(Landroid/net/Network;)Landroid/net/NetworkCapabilities;",
            network.object());
        if (capabilities.isValid() &&
            capabilities.callMethod<jboolean>("hasTransport", "(I)Z", wifi)) {
            // The first Wi-Fi network settles the result: if binding to it fails, later ones are
            // not tried.
            return manager.callMethod<jboolean>("bindProcessToNetwork", "(Landroid/net/Network;)Z",
                                                network.object());
        }
    }
    return false;
}

#else

std::optional<QString> AndroidPlatform::buildDisplayId() {
    return std::nullopt;
}

bool AndroidPlatform::routeTrafficOverWifi() {
    return false;
}

#endif
