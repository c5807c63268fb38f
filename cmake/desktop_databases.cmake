# Run at install time, after the files (install(SCRIPT) in editor/CMakeLists.txt): makes the
# desktop see the installed MIME type and desktop entry at once, so that a file manager opens
# .loc files in the editor without update-mime-database and update-desktop-database being run by
# hand.
#
# Only an install into its final place updates them. Under DESTDIR (a staging folder that becomes
# a package; CPack's for the Debian package too) the databases are not ours to write: Debian's
# shared-mime-info and desktop-file-utils update theirs through dpkg triggers on the folders the
# package fills. A missing or failing tool is a message only: the program is installed all the
# same.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()

cmake_path(ABSOLUTE_PATH VORDALE_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE data_dir)
foreach(step "update-mime-database;${data_dir}/mime"
             "update-desktop-database;${data_dir}/applications")
    list(GET step 0 tool)
    list(GET step 1 folder)
    unset(tool_path)
    find_program(tool_path ${tool} NO_CACHE)
    if(NOT tool_path)
        message(STATUS "${tool} not found: ${folder} is not updated")
        continue()
    endif()
    execute_process(COMMAND ${tool_path} ${folder} RESULT_VARIABLE status)
    if(status EQUAL 0)
        message(STATUS "Updated: ${folder}")
    else()
        message(STATUS "${tool} ${folder} failed (${status}): the desktop may not know the "
                       "world files yet")
    endif()
endforeach()
