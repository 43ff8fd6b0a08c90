#pragma once

// Registers the replication module's windows at start-up.
void pRegisterReplicationModule();
