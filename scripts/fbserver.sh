#!/usr/bin/env bash
# A private Firebird 3 server for tests: its own root, lock folder, temporary folder and security
# database under DIR, listening on 127.0.0.1 only.
#
#   scripts/fbserver.sh start  DIR [PORT]   start; prints "pid=N" and "port=N" (PORT defaults to
#                                           the first free port from 3051)
#   scripts/fbserver.sh stop   DIR          stop the server started in DIR (TERM, KILL after 15 s)
#   scripts/fbserver.sh status DIR          print state, pid and port; exit 0 only when running
#
# The SYSDBA password is random per folder, made with the security database and kept in
# DIR/sysdba.password (0600). The server is started through the environment variables FIREBIRD,
# FIREBIRD_LOCK and FIREBIRD_TMP, never with "-e": with "-e" it ignored the root's bind address.
# Bash, not sh: the port is probed through /dev/tcp.
set -euo pipefail

readonly SERVER_BINARY=/usr/sbin/firebird
readonly FIRST_PORT=3051
readonly LAST_PORT=4050
readonly STOP_GRACE_SECONDS=15
readonly START_TIMEOUT_SECONDS=30

die() { echo "fbserver.sh: $*" >&2; exit 1; }

usage() {
    echo "usage: scripts/fbserver.sh start|stop|status DIR [PORT]" >&2
    exit 2
}

# The engine folder: the one that holds plugins/libEngine12.so (Debian: /usr/lib/<multiarch>/firebird/3.0).
engine_folder() {
    local d
    for d in ${FIREBIRD_ENGINE_DIR:-} /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
        if [[ -n $d && -f $d/plugins/libEngine12.so ]]; then
            echo "$d"
            return 0
        fi
    done
    die "Firebird engine folder (plugins/libEngine12.so) not found: install firebird3.0-server-core (scripts/install-deps.sh)"
}

# True when something accepts connections on 127.0.0.1:$1.
port_answers() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# True when process $1 holds a socket listening on TCP port $2 (read from /proc, so a server that
# could not bind is never taken for one that answers: Firebird keeps running when its port is taken).
listens_on() {
    local pid=$1 hexport inode fd
    local -A listening=()
    hexport=$(printf '%04X' "$2")
    while read -r _ local _ state _ _ _ _ _ inode _; do
        [[ $state == 0A && ${local##*:} == "$hexport" ]] && listening[$inode]=1
    done < <(cat /proc/net/tcp /proc/net/tcp6 2>/dev/null)
    ((${#listening[@]} > 0)) || return 1
    for fd in /proc/"$pid"/fd/*; do
        inode=$(readlink "$fd" 2>/dev/null) || continue
        [[ $inode == socket:\[*\] ]] || continue
        inode=${inode#socket:[}
        inode=${inode%]}
        [[ -n ${listening[$inode]:-} ]] && return 0
    done
    return 1
}

valid_port() {
    [[ $1 =~ ^[0-9]+$ ]] && (( $1 >= 1 && $1 <= 65535 ))
}

# True when process $1 exists and is not a zombie.
process_alive() {
    local pid=$1 stat
    [[ -r /proc/$pid/stat ]] || return 1
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }            # drop "pid (comm) "
    [[ ${stat%% *} != Z ]]
}

# True when process $1 is alive, runs /usr/sbin/firebird and, where its environment is readable,
# serves the root $2.
is_our_server() {
    local pid=$1 root=$2 exe
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    process_alive "$pid" || return 1
    if exe=$(readlink "/proc/$pid/exe" 2>/dev/null); then
        [[ $exe == "$SERVER_BINARY" || $exe == "$SERVER_BINARY (deleted)" ]] || return 1
    else
        # No access to exe: fall back to the first word of the command line.
        exe=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1) || return 1
        [[ $exe == "$SERVER_BINARY" ]] || return 1
    fi
    if [[ -r /proc/$pid/environ ]]; then
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$root" || return 1
    fi
    return 0
}

# Waits up to $2 tenths of a second for process $1 to end; true when it ended.
wait_for_end() {
    local pid=$1 tenths=$2
    while process_alive "$pid"; do
        ((tenths-- > 0)) || return 1
        sleep 0.1
    done
    return 0
}

saved_pid() {
    local pid=""
    if [[ -f $PID_FILE ]]; then
        read -r pid <"$PID_FILE" || true
    fi
    echo "$pid"
}

configured_port() {
    [[ -f $ROOT/firebird.conf ]] || return 0
    sed -n 's/^[[:space:]]*RemoteServicePort[[:space:]]*=[[:space:]]*\([0-9]*\).*/\1/p' "$ROOT/firebird.conf" | tail -n 1
}

first_free_port() {
    local p
    for ((p = $1; p <= LAST_PORT; p++)); do
        if ! port_answers "$p"; then
            echo "$p"
            return 0
        fi
    done
    die "no free port in $FIRST_PORT..$LAST_PORT"
}

write_config() {
    local port=$1 engine=$2 name
    for name in intl plugins UDF firebird.msg plugins.conf fbtrace.conf; do
        [[ -e $engine/$name ]] || die "$engine/$name is missing"
        ln -sfn "$engine/$name" "$ROOT/$name"
    done
    cat >"$ROOT/firebird.conf.new" <<EOF
# Written by scripts/fbserver.sh: a private test server.
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
ServerMode = Super
SecurityDatabase = $ROOT/security3.fdb
UdfAccess = None
EOF
    mv -f "$ROOT/firebird.conf.new" "$ROOT/firebird.conf"
}

# Runs isql-fb embedded in this folder's environment.
fb_isql() {
    FIREBIRD=$ROOT FIREBIRD_LOCK=$DIR/lock FIREBIRD_TMP=$DIR/tmp \
        ISC_USER='' ISC_PASSWORD='' isql-fb "$@"
}

# Creates the security database with a fresh random SYSDBA password, only when it is missing.
ensure_security_database() {
    local db=$ROOT/security3.fdb pw out sql_db
    if [[ -e $db ]]; then
        [[ -s $PASSWORD_FILE ]] || die "$db exists but $PASSWORD_FILE is missing: remove $db to make both anew"
        return 0
    fi
    command -v isql-fb >/dev/null || die "isql-fb not found: install firebird3.0-utils (scripts/install-deps.sh)"
    # 24 letters and digits: nothing to quote.
    pw=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24) || true
    [[ ${#pw} -eq 24 ]] || die "could not make a random password"
    sql_db=${db//\'/\'\'}
    if ! out=$(echo "create database '$sql_db';" | fb_isql -q 2>&1) ||
        ! out+=$(echo "create or alter user SYSDBA password '$pw' using plugin Srp; commit;" |
            fb_isql -q -user SYSDBA "$db" 2>&1) ||
        [[ $out == *"Statement failed"* || $out == *"error"* ]]; then
        rm -f "$db"
        die "creating the security database $db failed:"$'\n'"$out"
    fi
    (umask 077 && printf '%s\n' "$pw" >"$PASSWORD_FILE.new")
    chmod 600 "$PASSWORD_FILE.new"
    mv -f "$PASSWORD_FILE.new" "$PASSWORD_FILE"
}

# Starts the server on $1. Returns 0 when it listens there and answers, 1 when it died
# (server.out kept), 2 when another process answers on the port (ours is killed); exits on a timeout.
launch() {
    local port=$1 pid deadline foreign=0
    : >"$DIR/server.out"
    FIREBIRD=$ROOT FIREBIRD_LOCK=$DIR/lock FIREBIRD_TMP=$DIR/tmp \
        nohup "$SERVER_BINARY" </dev/null >"$DIR/server.out" 2>&1 &
    pid=$!
    echo "$pid" >"$PID_FILE"
    deadline=$((SECONDS + START_TIMEOUT_SECONDS))
    while :; do
        if ! process_alive "$pid"; then
            wait "$pid" 2>/dev/null || true
            rm -f "$PID_FILE"
            return 1
        fi
        if listens_on "$pid" "$port"; then
            if port_answers "$port" && is_our_server "$pid" "$ROOT"; then
                STARTED_PID=$pid
                return 0
            fi
        elif port_answers "$port"; then
            # Someone else answers while ours holds no socket on the port: it was taken in between.
            if ((++foreign >= 3)); then
                kill -KILL "$pid" 2>/dev/null || true
                wait "$pid" 2>/dev/null || true
                rm -f "$PID_FILE"
                return 2
            fi
        fi
        if ((SECONDS >= deadline)); then
            kill -KILL "$pid" 2>/dev/null || true
            rm -f "$PID_FILE"
            die "server did not answer on 127.0.0.1:$port within ${START_TIMEOUT_SECONDS} s; $DIR/server.out:"$'\n'"$(cat "$DIR/server.out")"
        fi
        sleep 0.05
    done
}

cmd_start() {
    local requested=${1:-} engine pid port rc
    [[ -x $SERVER_BINARY ]] ||
        die "$SERVER_BINARY not found: install firebird3.0-server (scripts/install-deps.sh)"
    if [[ -n $requested ]]; then
        valid_port "$requested" || die "not a port: $requested"
    fi
    pid=$(saved_pid)
    if [[ -n $pid ]]; then
        if is_our_server "$pid" "$ROOT"; then
            die "a server is already running in $DIR (pid $pid, port $(configured_port))"
        fi
        rm -f "$PID_FILE"    # stale: the process is gone or is no longer our server
    fi
    engine=$(engine_folder)
    mkdir -p "$ROOT" "$DIR/lock" "$DIR/tmp"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        if [[ -n $requested ]]; then
            port_answers "$requested" && die "port $requested is busy on 127.0.0.1"
            port=$requested
        else
            port=$(first_free_port "$FIRST_PORT")
        fi
        write_config "$port" "$engine"
        ensure_security_database
        rc=0
        launch "$port" || rc=$?
        if ((rc == 0)); then
            echo "pid=$STARTED_PID"
            echo "port=$port"
            return 0
        fi
        # Without a requested port, another starter may have taken the port in between: try
        # again on the next free one.
        if [[ -z $requested ]] && port_answers "$port"; then
            continue
        fi
        ((rc == 2)) && die "port $port was taken by another process while the server started"
        break
    done
    die "server failed to start (port $port); $DIR/server.out:"$'\n'"$(cat "$DIR/server.out")"
}

cmd_stop() {
    local pid
    pid=$(saved_pid)
    if [[ -z $pid ]]; then
        echo "state=stopped"
        return 0
    fi
    if ! is_our_server "$pid" "$ROOT"; then
        # The saved process is gone, or the PID now belongs to something else: never signal it.
        rm -f "$PID_FILE"
        echo "state=stopped"
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    if ! wait_for_end "$pid" $((STOP_GRACE_SECONDS * 10)); then
        echo "fbserver.sh: server $pid ($(grep -m1 '^State:' "/proc/$pid/status" 2>/dev/null)) did not end within ${STOP_GRACE_SECONDS} s: killing it" >&2
        kill -KILL "$pid" 2>/dev/null || true
        wait_for_end "$pid" 100 || die "server $pid survived SIGKILL"
    fi
    # The ended server is a zombie until its parent (init, as the starting script has exited)
    # reaps it: give that a moment, so that the PID is gone when stop returns.
    for _ in {1..40}; do
        [[ -e /proc/$pid ]] || break
        sleep 0.05
    done
    rm -f "$PID_FILE"
    echo "state=stopped"
}

cmd_status() {
    local pid port state
    pid=$(saved_pid)
    port=$(configured_port)
    if [[ -z $pid ]]; then
        state=stopped
    elif ! is_our_server "$pid" "$ROOT"; then
        state=stale      # a pid file whose process is gone
    elif [[ -n $port ]] && port_answers "$port"; then
        state=running
    else
        state=not-answering
    fi
    echo "state=$state"
    echo "pid=$pid"
    echo "port=$port"
    [[ $state == running ]]
}

(($# >= 2)) || usage
command=$1
[[ -n $2 ]] || usage
if [[ $command == start ]]; then
    (($# <= 3)) || usage
    mkdir -p "$2"
else
    (($# == 2)) || usage
fi
case $command in
    start | stop | status) ;;
    *) usage ;;
esac
if [[ -d $2 ]]; then
    DIR=$(cd "$2" && pwd -P)
else
    DIR=$2    # stop or status of a folder that does not exist: nothing runs there
fi
readonly DIR
readonly ROOT=$DIR/root
readonly PID_FILE=$DIR/server.pid
readonly PASSWORD_FILE=$DIR/sysdba.password
STARTED_PID=

case $command in
    start) cmd_start "${3:-}" ;;
    stop) cmd_stop ;;
    status) cmd_status ;;
esac
