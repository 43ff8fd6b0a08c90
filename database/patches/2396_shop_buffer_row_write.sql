-- The shop's row buffer write takes a flag for a scan's own row (the other rows stay) and answers with the
-- row's buffer key: the old signature goes, its object file makes the new one.
DROP FUNCTION IF EXISTS Sal.SP_Store_WriteBuffer(jsonb, integer);
