// a table header
