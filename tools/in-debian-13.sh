#!/usr/bin/env bash
# Runs the README's ./test in a Debian 13 (trixie) root beside the machine's own Debian 12, as root.
#   tools/in-debian-13.sh                    ./test --quick in the root
#   tools/in-debian-13.sh --quick            ./test with these arguments (any that start with -)
#   tools/in-debian-13.sh COMMAND [ARG...]   COMMAND in the root's copy of the checkout, e.g.
#                                            ./test (both passes) or
#                                            ctest --test-dir build -R NAME --output-on-failure
# The root is made once by debootstrap into build-debian13/root (from DEBIAN_MIRROR if set) and made
# again when it is missing or incomplete.
# Each run copies the checkout's files (tracked, and untracked but not ignored) into the root's
# /root/tekuteku, keeping the build folders there, so that a second run builds only what changed.
# What the run mounts lives in a mount namespace of its own and is unmounted when it ends, however
# it ends; the command's exit status is the script's.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "tools/in-debian-13.sh must run as root: it makes a Debian root and mounts into it" >&2
    exit 1
fi
# A private mount namespace: nothing mounted below propagates to the machine's own /dev, and the
# mounts go with the last process of the run even if this script is killed outright.
if [ "${TEKUTEKU_DEBIAN_13_NAMESPACE:-}" != "$$" ]; then
    TEKUTEKU_DEBIAN_13_NAMESPACE=$$ exec unshare --mount --propagation private -- \
        "$BASH" "$0" "$@"
fi

cd "$(dirname "$0")/.."
checkout=$(pwd -P)
suite=trixie
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=$checkout/build-debian13
root=$cache/root
tree_in_root=/root/tekuteku
tree=$root$tree_in_root

command=("$@")
if ((${#command[@]} == 0)); then
    command=(./test --quick)
elif [[ ${command[0]} == -* ]]; then
    command=(./test "${command[@]}")
fi

mkdir -p "$cache"
exec {lock}>"$cache/lock"
flock --nonblock "$lock" || {
    echo "another run of tools/in-debian-13.sh uses $cache" >&2
    exit 1
}

say() { echo "in-debian-13: $*"; }

# Whether the path, resolved, lies below the root: a symbolic link in the root must never lead a mount
# or an unmount out to the machine's own folders.
inside_root() {
    local resolved
    resolved=$(realpath -e -- "$1" 2>/dev/null) || return 1
    [[ $resolved == "$root"/* ]]
}

# rm -rf that stays on the folder's own file system, should anything still be mounted below it.
remove_tree() { rm -rf --one-file-system -- "$@"; }

# The command running in its own session, so that a stop reaches all it started; the script waits
# for it interruptibly, so that a signal to the script is handled at once. It reads the script's
# standard input, which a command in the background would otherwise not have.
running_pid=
run_in_own_session() {
    setsid "$@" {lock}>&- <&0 &
    running_pid=$!
    local status=0
    wait "$running_pid" || status=$?
    running_pid=
    return "$status"
}

# Whether a process of that group is still there, other than one that ended and awaits its wait.
group_alive() {
    local stat line state pgrp
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        read -r state _ pgrp _ <<<"${line##*) }"
        if [ "$pgrp" = "$1" ] && [ "$state" != Z ]; then
            return 0
        fi
    done
    return 1
}

stop_running() {
    [ -n "$running_pid" ] || return 0
    kill -TERM -- "-$running_pid" 2>/dev/null || true
    for _ in $(seq 100); do
        group_alive "$running_pid" || return 0
        sleep 0.1
    done
    echo "in-debian-13: the run did not end within 10 s of SIGTERM; killing it" >&2
    kill -KILL -- "-$running_pid" 2>/dev/null || true
}

# Processes whose root is the Debian root: started by this run or by one that was killed outright
# (the lock keeps other runs out) and left behind, such as a daemon that left the run's session.
processes_in_root() {
    local entry
    for entry in /proc/[0-9]*; do
        if [ "$entry/root" -ef "$root" ]; then
            echo "${entry#/proc/}"
        fi
    done
}

end_processes_in_root() {
    local pids
    mapfile -t pids < <(processes_in_root)
    ((${#pids[@]})) || return 0
    echo "in-debian-13: ending what was left behind in the root: ${pids[*]}" >&2
    kill -TERM "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 50); do
        mapfile -t pids < <(processes_in_root)
        ((${#pids[@]})) || return 0
        sleep 0.1
    done
    kill -KILL "${pids[@]}" 2>/dev/null || true
}

mounted=()
mount_in_root() {
    local target=$root$1
    shift
    inside_root "$target" || {
        echo "in-debian-13: $target is not a folder inside $root; not mounting there" >&2
        return 1
    }
    mount "$@" "$target"
    mounted+=("$target")
}

unmount_all() {
    local index target
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        target=${mounted[index]}
        if ! inside_root "$target"; then
            echo "in-debian-13: $target is not inside $root; left alone" >&2
            continue
        fi
        umount -- "$target" 2>/dev/null || {
            echo "in-debian-13: $target is busy; detached lazily" >&2
            umount --lazy -- "$target"
        }
    done
    mounted=()
}

finish() {
    set +e
    stop_running
    end_processes_in_root
    unmount_all
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

make_root() {
    local partial=$cache/root.partial started=$SECONDS
    tools/install-packages.sh debootstrap
    # An interrupted debootstrap leaves only the partial folder, never one taken for a root.
    remove_tree "$partial"
    run_in_own_session debootstrap --variant=minbase "$suite" "$partial" "$mirror"
    # Installing a package starts no daemon in the root, to outlive the run and hold its mounts.
    printf '#!/bin/sh\nexit 101\n' >"$partial/usr/sbin/policy-rc.d"
    chmod 755 "$partial/usr/sbin/policy-rc.d"
    # The installer writes this on a Debian machine; debootstrap leaves it out.
    printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' \
        >"$partial/etc/hosts"
    mv -T -- "$partial" "$root"
    say "made the Debian 13 root in $((SECONDS - started)) s"
}

root_is_complete() {
    [ -d "$root" ] && grep -qx "VERSION_CODENAME=$suite" "$root/usr/lib/os-release" 2>/dev/null
}

copy_checkout() {
    mkdir -p "$tree"
    inside_root "$tree" || {
        echo "in-debian-13: $tree is not inside $root" >&2
        return 1
    }
    # Files the checkout no longer has go too; the build folders stay, with their object files.
    find "$tree" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf --one-file-system -- {} +
    # Modification times travel with the files, so make rebuilds only what changed.
    git -C "$checkout" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [ -e "$checkout/$file" ] || [ -L "$checkout/$file" ]; then
                printf '%s\0' "$file"
            fi
        done |
        tar -C "$checkout" --null --files-from=- -cf - | tar -C "$tree" -xf -
}

if ! root_is_complete; then
    remove_tree "$root"
    make_root
fi
end_processes_in_root
copy_checkout

if [ -L "$root/etc/resolv.conf" ] || [ ! -f "$root/etc/resolv.conf" ]; then
    rm -f -- "$root/etc/resolv.conf"
    : >"$root/etc/resolv.conf"
fi
mount_in_root /proc -t proc proc
mount_in_root /sys --bind -o ro /sys
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
# A /tmp of each run's own: no X server's lock or socket from an earlier, interrupted run.
mount_in_root /tmp -t tmpfs -o mode=1777,nosuid,nodev tmpfs
mount_in_root /etc/resolv.conf --bind -o ro /etc/resolv.conf

say "running ${command[*]} in $tree_in_root of the Debian 13 root"
started=$SECONDS
status=0
# shellcheck disable=SC2016 # the inner shell's arguments
run_in_own_session chroot "$root" env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd "$1" && shift && exec "$@"' bash "$tree_in_root" "${command[@]}" || status=$?
finish
say "${command[*]} ended with status $status after $((SECONDS - started)) s"
exit "$status"
