# The bot's own tests run its binary.
add_dependencies(test_board_play plinkora-bot)
