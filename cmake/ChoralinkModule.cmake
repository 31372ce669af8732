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

# The Qt and standard headers (<QString>, <memory>: included by plain name) that the given files
# include outside any #if, in <out>. Platform-only includes (under #ifdef Q_OS_ANDROID, say) are
# left out, and so are the project's own headers (<core/parser.h>, "neighbour.h").
function(choralink_plain_includes out)
    set(headers)
    foreach(file ${ARGN})
        file(STRINGS ${file} lines REGEX "^[ \t]*#")
        set(depth 0)
        foreach(line IN LISTS lines)
            if(line MATCHES "^[ \t]*#[ \t]*if")
                math(EXPR depth "${depth} + 1")
            elseif(line MATCHES "^[ \t]*#[ \t]*endif")
                math(EXPR depth "${depth} - 1")
            elseif(depth EQUAL 0 AND line MATCHES "^#include (<[A-Za-z_]+>)")
                list(APPEND headers ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES headers)
    list(SORT headers)
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Precompiles, once for the library, the Qt and standard headers its sources include (a library
# of three sources or more): most of a source's compile was reading them. The library's generated
# sources (moc, QML type registration, compiled QML) use the same header.
#
#   choralink_precompile_headers(<target>)
function(choralink_precompile_headers target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(files)
    set(count 0)
    foreach(src ${sources})
        if(NOT IS_ABSOLUTE ${src})
            set(src ${dir}/${src})
        endif()
        # The library's own files; not those generated in the build folder.
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${src} NORMALIZE in_source)
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${src} NORMALIZE in_build)
        if(src MATCHES "\\.(cpp|h)$" AND in_source AND NOT in_build AND EXISTS ${src})
            list(APPEND files ${src})
            if(src MATCHES "\\.cpp$")
                math(EXPR count "${count} + 1")
            endif()
        endif()
    endforeach()
    if(count LESS 3)
        return()
    endif()
    choralink_plain_includes(headers ${files})
    if(headers)
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()

# qt_add_qml_module() and qt_add_resources() make helper targets (the resources, the compiled QML
# loader, the plugin's import) that have no Q_OBJECT class, yet each ran moc over nothing and
# compiled the empty result. AUTOMOC is off for them.
#
#   choralink_no_moc_in_helpers(<target>)
function(choralink_no_moc_in_helpers target)
    string(REGEX REPLACE "^choralink_" "" module ${target})
    foreach(helper ${target}_resources_1 ${target}_resources_2 ${target}_resources_3
            ${target}_qmlcache choralink_${module}plugin_init)
        if(TARGET ${helper})
            set_target_properties(${helper} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
endfunction()
