#!/usr/bin/env bash
# Makes sure the locales exist: the tests run again under a comma-decimal
# one, and save pages on the paper of others.
#   ensure-locale.sh NAME...
set -euo pipefail
for name in "${@:-de_DE.UTF-8}"; do
  normal=$(printf '%s' "$name" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  if locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$normal"; then
    continue
  fi
  lang=${name%%.*}
  charset=${name#*.}
  echo "Generating the locale $name"
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i "$lang" -f "$charset" "$name"
  else
    sudo localedef -i "$lang" -f "$charset" "$name"
  fi
done
