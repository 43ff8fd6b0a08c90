#include "Session.h"

#include <QSqlQuery>

SessionValues Session;
