#!/usr/bin/env bash
# Remakes every generated file in resources/ from Debian packages: the world maps
# (make-maps.sh, from xplanet-images), the icons and Info picture (make-icons.py, drawn,
# with globes from the day map), the place list (make-locations.py, from hamradio-files)
# and the beacon file (make-beacons.py). Running it again changes nothing.
# Usage: tools/make-assets.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/setup.sh" imagemagick xplanet-images hamradio-files python3
bash "$here/make-maps.sh"
python3 "$here/make-icons.py"
python3 "$here/make-locations.py"
python3 "$here/make-beacons.py"
