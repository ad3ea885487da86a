// a board
