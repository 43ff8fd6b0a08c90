-- The cashier's discount on an older shop sale: an amount in rials (the company's active factor of
-- IndexSpecial 4) or a percentage (IndexSpecial 5), stored as that factor through
-- Sal.SP_Tbl_StoreSal_OptionalAvamel_Post with the value as its one parameter, so the server values and
-- spreads it, and refuses a discount past the sale's total with nothing stored. Nothing is stored (0) when
-- no value is given, or the company has no such factor, or none of its conditions holds on the sale's date.
-- p_version: the sale's version (sal.storesal) as its window read it, checked by that store. Result: the
-- factor's rows stored.
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_Discount(integer, numeric, numeric, integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_Discount(p_recno integer, p_amount numeric, p_percent numeric,
                                                    p_company integer DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_special integer := CASE WHEN coalesce(p_amount, 0) > 0 THEN 4 WHEN coalesce(p_percent, 0) > 0 THEN 5 END;
    v_belong integer;
BEGIN
    IF p_amount < 0 OR p_percent < 0 THEN
        RAISE EXCEPTION 'مقدار تخفیف نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_special IS NULL THEN
        RETURN 0;
    END IF;
    SELECT b.RecNo INTO v_belong
      FROM Sal.Tbl_DefineBelong b
      JOIN Sal.Tbl_StoreSal s ON s.Company = b.Company AND s.RecNo = p_recno
     WHERE b.Company = v_company AND b.IndexSpecial = v_special AND b.IsActive = 1
       AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadClause h
                    WHERE h.Company = b.Company AND h.RefBelong = b.RecNo
                      AND h.StartDate COLLATE "C" <= s.MyDate COLLATE "C" AND h.EndDate COLLATE "C" >= s.MyDate COLLATE "C")
     ORDER BY b.RecNo LIMIT 1;
    IF v_belong IS NULL THEN
        RETURN 0;
    END IF;
    RETURN Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(p_recno, v_belong,
                                                   CASE WHEN v_special = 4 THEN p_amount ELSE p_percent END,
                                                   NULL, v_company, p_version);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_Discount(integer, numeric, numeric, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_Discount(integer, numeric, numeric, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_Discount IS
    'Stores the cashier''s amount or percent discount on an older shop sale as its shop discount factor. Called by the discount dialog (TForm_Store_DecBelong).';
