# cmake -D template=FILE -D target=FILE -D program=PATH -D app_id=ID -P WriteDesktopEntry.cmake
# The desktop entry starts the installed program by its absolute path, which is known only when
# installing, since the prefix may be chosen just then; so the entry is written by the install.
foreach(variable template target program app_id)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "WriteDesktopEntry.cmake needs -D ${variable}=...")
    endif()
endforeach()

get_filename_component(program "${program}" ABSOLUTE)
# The Exec key's own rules: a path with any character beyond the plainest is quoted, with
# quote, backtick, dollar and backslash escaped inside the quotes; a percent sign is doubled;
# and the value as a whole escapes its backslashes once more.
set(exec "${program}")
if(exec MATCHES "[^A-Za-z0-9/._+,@:-]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")

file(READ "${template}" entry)
string(CONFIGURE "${entry}" entry @ONLY)
file(WRITE "${target}" "${entry}")
message(STATUS "Installing: ${target}")
