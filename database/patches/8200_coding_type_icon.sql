-- A process's icon is saved with its coding type: the save takes it as a last argument, so the former
-- signature goes (the object file makes the new one).
DROP FUNCTION IF EXISTS Main.SP_SaveCodingType(integer, integer, text, integer, integer, integer);
