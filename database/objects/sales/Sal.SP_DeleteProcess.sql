-- Deletes a sale process of the session's company with its steps and its users' access rows, in one
-- transaction (right 3079). A process named by a sale document or a price declaration stays, with the
-- message of Sal.Trg_Sal_ProcessInUse.
CREATE OR REPLACE FUNCTION Sal.SP_DeleteProcess(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3079);
    -- The process row first: its rule names what uses it before any step is touched.
    DELETE FROM Sal.Tbl_DefineProcess WHERE Company = v_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرآیند انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM Sal.Tbl_ProcessForm WHERE Company = v_company AND RefProcess = p_recno;
    DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = v_company AND RefProcess = p_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteProcess(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteProcess(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteProcess IS
    'Deletes a sale process with its steps and access rows in one transaction. Called by the process editor (TForm_Sal_DefineProcess).';
