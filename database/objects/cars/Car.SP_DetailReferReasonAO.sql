-- Makes p_reasons, in their order, the visit reasons of a reception (rows 1, 2, ...): what was listed before
-- goes. A reason may be listed more than once; one missing from the catalogue is refused. Inner step of
-- Car.SP_SaveReception, which checks the rights and holds the reception's row: no user's role calls it.
CREATE OR REPLACE FUNCTION Car.SP_DetailReferReasonAO(p_company integer, p_reception integer, p_reasons integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM unnest(p_reasons) r WHERE NOT EXISTS (SELECT 1 FROM Car.Tbl_ReferReason x WHERE x.RecNo = r)) THEN
        RAISE EXCEPTION '%', 'علت مراجعه انتخاب شده وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    DELETE FROM Car.Tbl_DetailReferReasonAO WHERE Company = p_company AND RefAcceptOpr = p_reception;
    INSERT INTO Car.Tbl_DetailReferReasonAO (Company, RefAcceptOpr, RefreferDes, Row)
    SELECT p_company, p_reception, r.Reason, r.Row FROM unnest(p_reasons) WITH ORDINALITY AS r(Reason, Row);
END $$;
REVOKE ALL ON FUNCTION Car.SP_DetailReferReasonAO(integer, integer, integer[]) FROM PUBLIC;
COMMENT ON FUNCTION Car.SP_DetailReferReasonAO IS
    'Writes the visit reasons of a reception in their order. Called by Car.SP_SaveReception only.';
