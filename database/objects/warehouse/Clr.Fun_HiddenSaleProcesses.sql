-- The sale processes whose documents the session's user may not view, as the sales module's process rights
-- say (Sal.Fun_HiddenProcesses); none before the sales module is there. The warehouse's definer readers of
-- sale documents hide those documents as the row security of the sale tables does.
CREATE OR REPLACE FUNCTION Clr.Fun_HiddenSaleProcesses()
RETURNS integer[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regprocedure('sal.fun_hiddenprocesses()') IS NULL THEN
        RETURN '{}';
    END IF;
    RETURN Sal.Fun_HiddenProcesses();
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_HiddenSaleProcesses() FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_HiddenSaleProcesses IS
    'The sale processes whose documents the session user may not view. Called by Clr.Fun_CardexReserved, Clr.SP_SaveRqstForSale and Clr.SP_SaveRqstObject.';
