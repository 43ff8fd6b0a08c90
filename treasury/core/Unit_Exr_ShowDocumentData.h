#pragma once

// The data layer of the treasury's voucher viewer (TForm_Exr_ShowDocument).

#include "data/Unit_Sql.h"

// The vouchers of the session's fiscal year by issuers whose vouchers the user may see (system 1000).
SqlStatement fExrVoucherRows();
