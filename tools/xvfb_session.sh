#!/usr/bin/env bash
# Runs a command against an Xvfb server of its own, as `xvfb-run -a` does, for tests and benches
# that run side by side. The server takes a free display itself (-displayfd) rather than being
# handed a number guessed from the lock files: two `xvfb-run -a` started at once can guess the
# same one, and the second's clients then talk to the first's server, which goes away when its
# own test ends.
#
#   tools/xvfb_session.sh [-a] [-s SERVER_ARGS] [--] COMMAND [ARG...]
#
# -a is taken and ignored (the display is always picked automatically); SERVER_ARGS are passed to
# Xvfb as xvfb-run passes them (default "-screen 0 1280x1024x24"). The command's exit status is
# the script's; 125 when the server could not be started.
set -uo pipefail

server_args="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) [ $# -ge 2 ] || { echo "xvfb_session: -s needs the server's arguments" >&2; exit 2; }
        server_args="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: xvfb_session.sh [-a] [-s SERVER_ARGS] [--] COMMAND [ARG...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-session.XXXXXX") || exit 125
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Clients need the server's cookie: the server reads every cookie of its file whatever display it
# is filed under, so one filed under :0 serves, and the clients' file gets it under the real one.
cookie=$(mcookie) || exit 125
touch "$work/server.auth" "$work/client.auth"
xauth -q -f "$work/server.auth" add :0 . "$cookie" || exit 125

# -noreset: a server resets when its last client leaves and, for that moment, a new client cannot
# connect; a test's windows and checks come and go one after another.
# shellcheck disable=SC2086  # the server's arguments are words, as xvfb-run takes them
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$work/server.auth" $server_args 3>"$work/display" \
  2>"$work/server.log" &
server=$!

display=
for _ in $(seq 600); do  # up to 30 s: a loaded machine starts the server slowly
  read -r display 2>/dev/null <"$work/display"
  [ -n "$display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    server=
    break
  fi
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "xvfb_session: Xvfb did not start:" >&2
  tail -n 20 "$work/server.log" >&2
  exit 125
fi
xauth -q -f "$work/client.auth" add ":$display" . "$cookie" || exit 125

DISPLAY=":$display" XAUTHORITY="$work/client.auth" "$@"
