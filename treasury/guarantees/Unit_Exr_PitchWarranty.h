#pragma once

// The opening guarantee letters, given (220) and received (225), as kinds of the opening-balance window.

#include "notes/Unit_Exr_Opening.h"

ExrOpeningKind fExrPitchPaidWarrantyKind();
ExrOpeningKind fExrPitchReceiptWarrantyKind();
