#!/usr/bin/env bash
# Installs what is missing, builds the optimised client and plays.
#
# With a display and no mode option the client goes the start-up road (loading, login, menu,
# online matches): unless --server-url (or TANKDICE_SERVER_URL) names another server, the local
# game server is started first, on port 5001, and stopped when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

client=./build/release/src/App/tankdice
server=./build/release/tools/server/tankdice-server

has_display() {
    [[ "${TANKDICE_HEADLESS:-}" != 1 ]] && [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]
}
needs_local_server() {
    [[ -z "${TANKDICE_SERVER_URL:-}" ]] || return 1
    for arg in "$@"; do
        case "$arg" in
            --server-url|--server-url=*|--local|--watch|--headless|--gallery|--board|--settings|--help|--version) return 1 ;;
        esac
    done
    return 0
}

if has_display && needs_local_server "$@"; then
    "$server" --port 5001 --quiet &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
    # Listening before the client connects (a server already on the port serves as well).
    for _ in $(seq 50); do
        (exec 3<>/dev/tcp/127.0.0.1/5001) 2>/dev/null && break
        sleep 0.1
    done
    "$client" "$@"
    exit $?
fi
exec "$client" "$@"
