# Whether $1 is the login name of an ordinary account: a person's, whose user
# id lies in the range the system gives to people (UID_MIN to UID_MAX of
# login.defs, $2 or /etc/login.defs; 1000 to 60000 where it says nothing).
# System accounts (root, daemon, nobody), user ids ("0", "65534") and
# anything that a command could take for an option are not.
is_supervisor_account() {
    local name=$1 defs=${2:-/etc/login.defs} uid uid_min uid_max
    case $name in
    '' | -* | *[!A-Za-z0-9._-]*) return 1 ;;
    *[!0-9]*) ;;
    *) return 1 ;;
    esac
    # The account of exactly that name: getent also answers a user id.
    uid=$(getent passwd -- "$name" | awk -F: -v name="$name" '$1 == name { print $3; exit }')
    case $uid in
    '' | *[!0-9]*) return 1 ;;
    esac
    uid_min=$(login_defs_number UID_MIN "$defs")
    uid_max=$(login_defs_number UID_MAX "$defs")
    [ "$uid" -ge "${uid_min:-1000}" ] && [ "$uid" -le "${uid_max:-60000}" ]
}

# The number login.defs ($2) gives the setting $1, if any.
login_defs_number() {
    [ -r "$2" ] || return 0
    sed -n "s/^[[:space:]]*$1[[:space:]]\{1,\}\([0-9]\{1,\}\)[[:space:]]*\$/\1/p" "$2" | tail -n 1
}
