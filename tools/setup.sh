#!/usr/bin/env bash
# Installs the Debian packages that building and testing Korvel needs, only those
# missing, and generates the decimal-comma locales that the number tests run
# under (de_DE.UTF-8, fr_FR.UTF-8), only those missing.
# Usage: tools/setup.sh [extra-package ...]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 fonts-wine
  locales
  "$@"
)
# Locales whose decimal separator is ',': our number texts must not follow them.
locales_needed=(de_DE.UTF-8 fr_FR.UTF-8)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# locale -a writes "de_DE.utf8" for de_DE.UTF-8.
have_locale() {
  local want
  want=$(printf '%s' "$1" | tr 'A-Z' 'a-z' | sed 's/utf-8$/utf8/')
  locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$want"
}
missing_locales=()
for l in "${locales_needed[@]}"; do
  have_locale "$l" || missing_locales+=("$l")
done

[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  [ ${#missing[@]} -gt 0 ] && echo "Korvel needs these Debian packages: ${missing[*]}" >&2
  [ ${#missing_locales[@]} -gt 0 ] && echo "Korvel's tests need these locales: ${missing_locales[*]}" >&2
  echo "Run this script as root or install sudo, or install them yourself." >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for l in "${missing_locales[@]}"; do
  have_locale "$l" && continue
  echo "Generating locale $l"
  # Enabled in /etc/locale.gen too, so that a later locale-gen (an upgrade of
  # the locales package) keeps it.
  if [ -f /etc/locale.gen ] && ! grep -qx "$l UTF-8" /etc/locale.gen; then
    if grep -qx "# *$l UTF-8" /etc/locale.gen; then
      "${sudo_cmd[@]}" sed -i "s/^# *$l UTF-8\$/$l UTF-8/" /etc/locale.gen
    else
      echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  fi
  # localedef exits non-zero on mere warnings of the locale sources: the check
  # below tells whether the locale is there.
  "${sudo_cmd[@]}" localedef -i "${l%%.*}" -c -f UTF-8 "$l" || true
  if ! have_locale "$l"; then
    echo "Could not generate the locale $l" >&2
    exit 1
  fi
done
