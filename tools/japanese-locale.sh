#!/usr/bin/env bash
# Makes the ja_JP.UTF-8 locale, whose messages give the system's part of an error text in
# Japanese, as root or through sudo.
set -euo pipefail

if locale -a | grep -qix 'ja_JP.utf8'; then
    exit 0
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
"${as_root[@]}" sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'ja_JP.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
"${as_root[@]}" locale-gen >/dev/null
