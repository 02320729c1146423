# fish completion for drelvane-config: its switches, the game folder, the
# option names and, after NAME=, the values of that option. Names and values
# come from the program itself (--list, --describe) in the game folder the
# command line names, so they are always the ones it takes.

# The program and "-C FOLDER" as the command line gives them, one a line.
function __drelvane_config_program
    set -l tokens (commandline -opc)
    set -l folder
    set -l i 2
    while test $i -le (count $tokens)
        switch $tokens[$i]
            case --
                break
            case -C --game
                set i (math $i + 1)
                test $i -le (count $tokens); and set folder -C $tokens[$i]
            case '--game=*'
                set folder -C (string replace -- --game= '' $tokens[$i])
            case '-C?*'
                set folder -C (string sub -s 3 -- $tokens[$i])
        end
        set i (math $i + 1)
    end
    # The tokens keep a ~ that the shell would expand.
    printf '%s\n' $tokens[1] $folder | string replace -r -- '^~(?=/|$)' $HOME
end

# The command given so far: list, get, set or describe; nothing for none.
function __drelvane_config_command
    for token in (commandline -opc)[2..-1]
        switch $token
            case --
                break
            case --list --get --set --describe '--get=*' '--set=*' '--describe=*'
                string replace -r -- '^--([a-z]+).*' '$1' $token
        end
    end | tail -n 1
end

# The option names, each with its value as the description.
function __drelvane_config_names
    set -l program (__drelvane_config_program)
    command -q -- $program[1]; or return
    $program --list 2>/dev/null | string replace -- = \t
end

# For a token NAME or NAME=VALUE: NAME= for every option, or NAME=VALUE for
# every value of NAME; a real's range (0..1) is none.
function __drelvane_config_assignments
    set -l token (commandline -ct)
    if string match -q -- '*=*' $token
        set -l name (string replace -r -- '=.*' '' $token)
        set -l program (__drelvane_config_program)
        command -q -- $program[1]; or return
        for value in ($program --describe $name 2>/dev/null | string match -v -- '*..*')
            printf '%s=%s\n' $name $value
        end
    else
        __drelvane_config_names | string replace -- \t =\t
    end
end

complete -c drelvane-config -f
complete -c drelvane-config -s C -l game -x -a '(__fish_complete_directories)' -d 'work in this game folder'
complete -c drelvane-config -l list -d 'print every option as name=value'
complete -c drelvane-config -l json -d 'with --list: print JSON'
complete -c drelvane-config -l format -x -a 'text json' -d 'with --list: the output format'
complete -c drelvane-config -l get -d 'print the values of options'
complete -c drelvane-config -l set -d 'change options and save them'
complete -c drelvane-config -l describe -x -a '(__drelvane_config_names)' -d 'print the values an option takes'
complete -c drelvane-config -l help -d 'print the help text'
complete -c drelvane-config -l version -d 'print the version'
complete -c drelvane-config -n '__drelvane_config_command | string match -q get' -a '(__drelvane_config_names)'
complete -c drelvane-config -n '__drelvane_config_command | string match -q set' -a '(__drelvane_config_assignments)'
