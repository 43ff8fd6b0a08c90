#pragma once

// The confirmed daily reports as a base family of the warehouse document window (base kind 4002).
void pRegisterReportBases();
