  #  include   "table/ball.h"
