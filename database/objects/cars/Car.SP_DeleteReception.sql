-- Deletes a reception of the session's company with its accessories and visit reasons (right 7512); one
-- that a car invoice bills stays.
CREATE OR REPLACE FUNCTION Car.SP_DeleteReception(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Car.Fun_Company(p_company);
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 7512);
    PERFORM 1 FROM Car.Tbl_HeadAcceptingOperations WHERE Company = v_company AND RecNo = p_recno FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Car.Tbl_Invoice i WHERE i.Company = v_company AND i.RefReception = p_recno) THEN
        RAISE EXCEPTION '%', 'از این اطلاعات در اسناد فروش استفاده شده است! امکان حذف وجود ندارد' USING ERRCODE = 'TS003';
    END IF;
    DELETE FROM Car.Tbl_HeadAcceptingOperations WHERE Company = v_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Car.SP_DeleteReception(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Car.SP_DeleteReception(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Car.SP_DeleteReception IS
    'Deletes a car reception that no invoice bills. Called by TForm_Car_AcceptingOperation.';
