#!/usr/bin/env bash
# Starts or stops a private Firebird server for the server tests of the
# dataset layer: its own configuration, security database, lock folder and
# port, bound to 127.0.0.1, all inside <state folder>. The system service is
# never touched.
#   firebird_server.sh start|stop <state folder>
# "start" writes <state folder>/server.env: port=... and password=..., or
# unavailable=<reason> when the server binary cannot start (tests then skip).
# Any other failure fails "start", so a broken setup is never a silent skip.
set -euo pipefail
umask 077 # server.env holds the password of this run

action=$1
state=$2
server=${ZUVERA_FB_SERVER:-/usr/sbin/firebird} # another binary tries the skip path
home=/usr/lib/x86_64-linux-gnu/firebird/3.0

unavailable() {
  echo "unavailable=$1" > "$state/server.env"
  echo "firebird_server: $1" >&2
  exit 0
}

fail() {
  echo "firebird_server: $1" >&2
  exit 1
}

stop() {
  if [ -f "$state/pid" ]; then
    pid=$(cat "$state/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true # it does not always end on TERM
    rm -f "$state/pid"
  fi
  rm -f "$state/server.env"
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
# Character sets. The engine reads the system fbintl.conf (its intl folder
# is fixed at build time), which names the module "$(root)/intl/fbintl", so
# the module must be under our root. A copy, not a link: the module loader
# takes the real path of what it opened and then refuses every symbol whose
# library name differs from it, and every character set but the built-in
# ones is then "not defined".
mkdir -p "$state/root/intl"
cp "$home/intl/libfbintl.so" "$state/root/intl/"

port=
for candidate in $(shuf -i 30500-31499 -n 40); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || fail "no free port between 30500 and 31499"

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
isql-fb -q -bail -user SYSDBA > "$state/security.log" 2>&1 <<SQL || fail "cannot create the security database: $(tail -n 3 "$state/security.log")"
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
  if ! kill -0 "$(cat "$state/pid")" 2>/dev/null; then
    status=0
    wait "$(cat "$state/pid")" || status=$?
    unavailable "$server ended at start with status $status $(tail -n 1 "$state/server.log")"
  fi
  sleep 0.05
done
stop
fail "the server did not listen on port $port within 5 s"
