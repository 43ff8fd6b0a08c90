-- The words of a posting line's missing account name the role to set for the line's own account: the
-- function takes the line's document kind and counterparty kind; the old signature goes, its object file
-- makes the new one.
DROP FUNCTION IF EXISTS Clr.Fun_PostingAccountWhere(integer, text, text, boolean);
