-- Deletes a customer note of the session's company with its lines and documents, under right 3272; a
-- confirmed note, or one whose line a receipt took, stays (Sal.Trg_CustomerNote_Rules).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteCustomerNote(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3272);
    DELETE FROM Sal.Tbl_CustomerDebtorCreditor WHERE Company = p_company AND Id = p_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اعلامیه انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteCustomerNote(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteCustomerNote(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteCustomerNote IS
    'Deletes a customer note with its lines and documents (right 3272). Called by TForm_Sal_CustomerDebtorCreditor.';
