-- Sal.Fun_GroupIssued takes a sixth argument (only vouchers hold, for a group's accounts); the five-argument
-- form goes so that the calls of four or five arguments name one function.
DROP FUNCTION IF EXISTS Sal.Fun_GroupIssued(text, integer, integer, integer, boolean);
