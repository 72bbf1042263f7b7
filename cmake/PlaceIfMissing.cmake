# cmake -D source=FILE -D target=FILE -P PlaceIfMissing.cmake
# Puts a copy of source at target unless something is there already. The clock keeps the user's
# settings in that file, and a rebuild may not undo them.
if(NOT DEFINED source OR NOT DEFINED target)
    message(FATAL_ERROR "usage: cmake -D source=FILE -D target=FILE -P PlaceIfMissing.cmake")
endif()
if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    return()
endif()
get_filename_component(folder "${target}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${source}" "${target}")
message(STATUS "Placed the default settings: ${target}")
