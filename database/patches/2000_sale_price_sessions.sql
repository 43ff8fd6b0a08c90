-- The declaration window's scratch rows are each session's own, as the sale document's row buffer is
-- (patch 1900): a second session of the same user keeps its own rows. A session's rows are those of its
-- server process; the rows a closed session left are cleared by the user's next load.
ALTER TABLE Sal.Tbl_TempSalePrice ADD COLUMN IF NOT EXISTS SessionPid integer NOT NULL DEFAULT pg_backend_pid();
DROP INDEX IF EXISTS Sal.Tbl_TempSalePrice_User;
CREATE INDEX IF NOT EXISTS Tbl_TempSalePrice_Session ON Sal.Tbl_TempSalePrice (Company, UserID, SessionPid, Row);
DROP POLICY IF EXISTS Own_Rows ON Sal.Tbl_TempSalePrice;
CREATE POLICY Own_Rows ON Sal.Tbl_TempSalePrice AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser()) AND SessionPid = pg_backend_pid())
    WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()) AND SessionPid = pg_backend_pid());
COMMENT ON TABLE Sal.Tbl_TempSalePrice IS
    'Rows of the price declaration each session has on screen: unlogged scratch rows, each session reads and writes only its own (policy Own_Rows: the user and the server process), no right needed. Sal.SP_SaveSalePrice stores them as the declaration''s rows.';

-- Master items are added to and removed from a stored row at once, by Sal.SP_SaveSalePriceObject; what
-- they may become is held for every writer by Sal.Trg_DetailSalePrice_Object_State.
COMMENT ON TABLE Sal.Tbl_DetailSalePrice_Object IS
    'Master items of price declaration rows; read-only to users'' roles, written by Sal.SP_SaveSalePriceObject while the declaration is temporary and no sale row names the row (Sal.Trg_DetailSalePrice_Object_State), deleted with their row.';
