#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not installed yet.
# When all are installed it does nothing and goes to no network (no "apt-get update").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
list=$here/packages.txt
[[ -r $list ]] || { echo "install-deps.sh: $list not found" >&2; exit 1; }

# The Polish locale the spreadsheet's locale test runs under; generated once when missing.
polish_locale() {
    if locale -a 2>/dev/null | grep -qiE '^pl_PL\.utf-?8$'; then
        return 0
    fi
    command -v locale-gen >/dev/null || return 0  # "locales" comes with the packages below
    local sudo_=()
    ((EUID == 0)) || sudo_=(sudo)
    echo "install-deps.sh: generating the locale pl_PL.UTF-8"
    "${sudo_[@]}" sed -i 's/^# *\(pl_PL\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^pl_PL\.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | "${sudo_[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_[@]}" locale-gen >/dev/null
}

missing=()
total=0
while read -r line; do
    line=${line%%#*}
    for package in $line; do
        total=$((total + 1))
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ $status == "install ok installed" ]] || missing+=("$package")
    done
done <"$list"

if ((${#missing[@]} == 0)); then
    echo "install-deps.sh: all $total packages are installed"
    polish_locale
    exit 0
fi
echo "install-deps.sh: installing ${missing[*]}"

as_root=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || {
        echo "install-deps.sh: run as root, or install sudo: missing packages: ${missing[*]}" >&2
        exit 1
    }
    as_root=(sudo)
fi

# Without systemd (a container), firebird3.0-server's postinst would start Debian's own server
# through invoke-rc.d and its init script, which can fail or hang there. A policy-rc.d that
# forbids starting services is put in place for the install only, unless one already exists.
# Nothing here uses Debian's server.
policy=/usr/sbin/policy-rc.d
marker="# moxu install-deps.sh: temporary"
own_policy=false
remove_policy() {
    if $own_policy; then
        "${as_root[@]}" rm -f "$policy"
    fi
}
if [[ ! -d /run/systemd/system ]]; then
    if [[ ! -e $policy ]] || grep -qxF "$marker" "$policy" 2>/dev/null; then
        printf '#!/bin/sh\n%s\nexit 101\n' "$marker" | "${as_root[@]}" tee "$policy" >/dev/null
        "${as_root[@]}" chmod 755 "$policy"
        own_policy=true
        trap remove_policy EXIT
    fi
fi

apt_options=(-o DPkg::Lock::Timeout=600 -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
polish_locale
echo "install-deps.sh: done"
