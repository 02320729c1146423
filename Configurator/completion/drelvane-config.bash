# bash completion for drelvane-config: its switches, the game folder, the
# option names and, after NAME=, the values of that option. Names and values
# come from the program itself (--list, --describe) in the game folder the
# command line names, so they are always the ones it takes.

# The words up to the cursor with NAME=VALUE as one word, though bash splits
# them at '=': sets _dc_words and _dc_cword.
_drelvane_config_words()
{
    _dc_words=()
    _dc_cword=0
    local i
    for ((i = 0; i <= COMP_CWORD && i < ${#COMP_WORDS[@]}; i++)); do
        if ((i > 0)) && [[ ${COMP_WORDS[i]} == "=" || ${COMP_WORDS[i - 1]} == "=" ]]; then
            _dc_words[${#_dc_words[@]} - 1]+=${COMP_WORDS[i]}
        else
            _dc_words+=("${COMP_WORDS[i]}")
        fi
    done
    ((COMP_CWORD < ${#COMP_WORDS[@]})) || _dc_words+=("")
    _dc_cword=$((${#_dc_words[@]} - 1))
}

# A word as the shell will pass it: without its quotes and backslashes, ~ as
# the home folder.
_drelvane_config_dequote()
{
    local word=$1
    [[ $word == [\"\']*[\"\'] ]] && word=${word:1:${#word}-2}
    word=${word//\\/}
    printf '%s' "${word/#\~/$HOME}"
}

# Adds the candidates that start with prefix, quoted as the shell reads them.
_drelvane_config_offer()  # prefix candidate...
{
    local prefix=$1 candidate
    shift
    for candidate in "$@"; do
        [[ $candidate == "$prefix"* ]] && COMPREPLY+=("$(printf '%q' "$candidate")")
    done
}

_drelvane_config()
{
    COMPREPLY=()
    local _dc_words _dc_cword
    _drelvane_config_words
    local cur=${_dc_words[_dc_cword]} prev=""
    ((_dc_cword > 0)) && prev=${_dc_words[_dc_cword - 1]}
    local program
    program=$(_drelvane_config_dequote "${_dc_words[0]}")

    # The game folder and the command given so far.
    local -a folder=()
    local command="" ended="" i word
    for ((i = 1; i < _dc_cword; i++)); do
        word=${_dc_words[i]}
        if [[ -n $ended ]]; then continue; fi
        case $word in
        --) ended=1 ;;
        -C | --game) ((i + 1 < _dc_cword)) && folder=(-C "$(_drelvane_config_dequote "${_dc_words[i + 1]}")") && ((i++)) ;;
        --game=*) folder=(-C "$(_drelvane_config_dequote "${word#--game=}")") ;;
        -C?*) folder=(-C "$(_drelvane_config_dequote "${word#-C}")") ;;
        --list | --get | --set | --describe) command=$word ;;
        --get=* | --set=* | --describe=*) command=${word%%=*} ;;
        esac
    done

    # A switch's own value first.
    case $prev in
    -C | --game)
        COMPREPLY=($(compgen -d -- "$cur"))
        compopt -o filenames 2>/dev/null
        return
        ;;
    --format)
        _drelvane_config_offer "$cur" text json
        return
        ;;
    esac
    case $cur in
    --game=*)
        COMPREPLY=($(compgen -d -- "${cur#--game=}"))
        compopt -o filenames 2>/dev/null
        return
        ;;
    --format=*)
        _drelvane_config_offer "${cur#--format=}" text json
        return
        ;;
    --get=* | --describe=* | --set=*)
        command=${cur%%=*}
        cur=${cur#*=}
        ;;
    -*)
        if [[ -z $ended ]]; then
            _drelvane_config_offer "$cur" -C --game --list --json --format --get --set --describe --help --version --
            return
        fi
        ;;
    esac

    local -a names=()
    local line
    case $command in
    --get | --describe | --set)
        while IFS= read -r line; do names+=("${line%%=*}"); done < <("$program" "${folder[@]}" --list 2>/dev/null)
        ;;
    *)
        _drelvane_config_offer "$cur" -C --game --list --get --set --describe --help --version
        return
        ;;
    esac
    if [[ $command == --set && $cur == *=* ]]; then
        # The values of the option before '='; bash replaces only what follows it.
        local -a values=()
        while IFS= read -r line; do
            # A real's range (0..1) is no value to put in.
            [[ $line == *..* ]] || values+=("$line")
        done < <("$program" "${folder[@]}" --describe "${cur%%=*}" 2>/dev/null)
        _drelvane_config_offer "${cur#*=}" "${values[@]}"
    elif [[ $command == --set ]]; then
        local -a assignments=()
        for line in "${names[@]}"; do assignments+=("$line="); done
        _drelvane_config_offer "$cur" "${assignments[@]}"
        compopt -o nospace 2>/dev/null
    else
        _drelvane_config_offer "$cur" "${names[@]}"
    fi
}

complete -F _drelvane_config drelvane-config
