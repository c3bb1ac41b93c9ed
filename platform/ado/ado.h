#pragma once
// The database layer: connections, forward cursors, values and the Jet dialect translation.

#include "platform/ado/connection.h"
#include "platform/ado/error.h"
#include "platform/ado/jet_sql.h"
#include "platform/ado/recordset.h"
#include "platform/ado/value.h"
