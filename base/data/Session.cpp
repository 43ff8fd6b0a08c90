#include "data/Session.h"

#include <QSqlQuery>

SessionValues Session;
