-- Inserts an empty staging row of the session user at row number p_row: the user's rows from there on move
-- down one and are marked for saving. Returns the new row's AutoNumber. Runs with the user's rights.
CREATE OR REPLACE FUNCTION Clr.SP_RelocateRow(p_row integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
    v_new integer;
BEGIN
    UPDATE Tbl_Clr_TempExportation t SET Row = t.Row + 1, SaveRecord = 1
     WHERE t.Company = v_company AND t.UserID = v_user AND t.Row >= p_row;
    INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, DRecNo, RecNoAdvert, DIndexState, SaveRecord)
    VALUES (v_company, v_user, p_row, 0, 0, 1, 1)
    RETURNING AutoNumber INTO v_new;
    RETURN v_new;
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_RelocateRow(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RelocateRow IS
    'Inserts an empty staging row at a row number, moving the later rows down. Called by CellarDocumentsData::fRelocate.';
