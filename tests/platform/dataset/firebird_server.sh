#!/usr/bin/env bash
# Starts or stops a private Firebird server for the server tests of the
# dataset layer: its own configuration, security database, lock folder and
# port, bound to 127.0.0.1, all inside <state folder>. The system service is
# never touched.
#   firebird_server.sh start|stop <state folder>
# "start" writes <state folder>/server.env: port=... and password=..., or
# unavailable=<reason> when the server binary cannot start (tests then skip).
set -euo pipefail

action=$1
state=$2
server=/usr/sbin/firebird
home=/usr/lib/x86_64-linux-gnu/firebird/3.0

unavailable() {
  echo "unavailable=$1" > "$state/server.env"
  echo "firebird_server: $1" >&2
  exit 0
}

stop() {
  if [ -f "$state/pid" ]; then
    pid=$(cat "$state/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true # it does not always end on TERM
    rm -f "$state/pid"
  fi
}

if [ "$action" = stop ]; then
  stop
  exit 0
fi

stop
rm -rf "$state"
mkdir -p "$state/root" "$state/lock"
[ -x "$server" ] || unavailable "$server is not installed (Debian package firebird3.0-server)"

for item in plugins firebird.msg plugins.conf UDF; do
  [ -e "$home/$item" ] && ln -s "$home/$item" "$state/root/$item"
done
# Character sets: the module named with an absolute path (the server does
# not find it through a linked folder).
mkdir -p "$state/root/intl"
sed "s#\$(root)/intl#$home/intl#" "$home/intl/fbintl.conf" > "$state/root/intl/fbintl.conf"
ln -s "$home/intl/libfbintl.so" "$state/root/intl/libfbintl.so"

port=
for candidate in $(shuf -i 30500-31499 -n 40); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || unavailable "no free port between 30500 and 31499"

cat > "$state/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $state/security3.fdb
AuthServer = Srp
UserManager = Srp
ServerMode = Super
CONF
: > "$state/root/databases.conf"

password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
export FIREBIRD="$state/root" FIREBIRD_LOCK="$state/lock"
isql-fb -q -user SYSDBA > "$state/security.log" 2>&1 <<SQL || unavailable "cannot create the security database (see $state/security.log)"
CREATE DATABASE '$state/security3.fdb';
CREATE USER SYSDBA PASSWORD '$password' USING PLUGIN Srp;
COMMIT;
SQL

"$server" > "$state/server.log" 2>&1 &
echo $! > "$state/pid"
for _ in $(seq 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    printf 'port=%s\npassword=%s\n' "$port" "$password" > "$state/server.env"
    exit 0
  fi
  kill -0 "$(cat "$state/pid")" 2>/dev/null || unavailable "the server stopped at start (see $state/server.log)"
  sleep 0.05
done
stop
unavailable "the server did not listen on port $port"
