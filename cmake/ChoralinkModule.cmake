# A library's headers are reached by its module's name only: `#include <core/parser.h>`, never
# a bare "parser.h" found through another library's folder. Each library publishes one folder
# that holds nothing but a link named after its module, so a consumer sees exactly the modules it
# links, and a header of a module it does not link fails to build.
#
#   choralink_module_headers(<target> <module> [<extra private folders>...])
#
# The library itself keeps its own folder as a private include path: its sources include their
# neighbours by plain name, and Qt's generated QML registration includes the headers by file name.
function(choralink_module_headers target module)
    set(root ${CMAKE_BINARY_DIR}/modules/${module})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${module})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${module} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root}
                               PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
endfunction()

# The C++ that qmlcachegen writes for each QML file (the ahead-of-time compiled bindings and the
# file's compiled form) spends most of its compile in the same Qt QML headers. Those files of one
# module are compiled together in one unity source; the library's own sources are compiled one by
# one as before.
#
#   choralink_compile_qml_together(<target>)      after qt_add_qml_module(<target> ...)
function(choralink_compile_qml_together target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/.*_(qml|js|mjs)\\.cpp$")
    if(sources)
        set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                                    PROPERTIES UNITY_GROUP compiled_qml)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
endfunction()
