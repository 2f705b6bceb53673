# Sets <var> to <path> as a desktop entry's Exec line wants a program: a path with
# a blank or a quote is quoted, inside the quotes \ " ` $ take a backslash, and
# the entry's text doubles every backslash.
function(desktop_exec var path)
    if(path MATCHES "[^-A-Za-z0-9_./+]")
        string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" path "${path}")
        string(REPLACE "\\" "\\\\" path "${path}")
        set(path "\"${path}\"")
    endif()
    set(${var} "${path}" PARENT_SCOPE)
endfunction()
