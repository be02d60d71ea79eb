#!/usr/bin/env bash
# Each bad value of the guild stops configuring with a message that names it: a line break, a
# character GBK has no code for, an address that is not http or https.
set -uo pipefail
source_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() {
  local name="$1" value="$2" output
  rm -rf "$work/build"
  if output=$(cmake -S "$source_dir" -B "$work/build" -G Ninja -DGUILD_BUILD_TESTS=OFF "-D$name=$value" 2>&1); then
    echo "$name=$value: configuring went on"
    status=1
  elif ! grep -q "CMake Error" <<<"$output" || ! grep -q "$name" <<<"$output"; then
    echo "$name=$value: the message does not name the value:"
    echo "$output" | tail -5
    status=1
  fi
}
check ChannelId $'53\n688'
check RightsNotice $'墨川\r工作室'
check RightsNotice '墨川工作室😀'
check OwnerWechatId '𠀀studio'
check TribeUrl 'ftp://buluo.qq.com/'
check QzoneMainUrl 'javascript:alert(1)'
exit $status
