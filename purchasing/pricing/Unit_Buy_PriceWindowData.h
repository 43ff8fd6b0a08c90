#pragma once

// The data layer of the purchase pricing windows' shared part (TBuy_PriceWindow): the currencies' picker
// source.

struct SqlStatement;

// The company's currencies (RecNo, NameValuta) in their order.
SqlStatement fBuyPriceValutaSource();
