#pragma once

// The data layer of the sale window's goods request to the warehouse (TSal_SaleGoodsRequest): the request a
// document sent, the requests' numbering and whether they carry an activity. The request itself is the
// warehouse's (ISaleGoodsRequest). Each read gives the failure value fSqlValue gives ("0") when it fails.

#include <QString>

// The number of the goods request (kind 1163) the sale document sent, empty for none.
QString fSalGoodsRequestNumber(int document);
// Whether the year's goods requests are numbered automatically: "1" or empty for yes.
QString fSalGoodsRequestAutomatic();
// The number after the year's last goods request.
int fSalGoodsRequestProposal();
// Whether goods requests carry an activity (the warehouse's setup of kind 1163).
bool fSalGoodsRequestUsesProject();
// The sale document's activity, 0 for none.
int fSalDocumentProject(int document);
