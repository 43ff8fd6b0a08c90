#pragma once

// The windows of the exchange of master data between servers: the counterpart settings and the send and
// receive windows of each kind of master data.

// Registers them under their class names.
void pRegisterClrExchangeForms();
