-- Locks a person of the company for the caller's change (two sessions take turns) and returns its name;
-- a person that does not exist is refused. For the definer functions that change a person's month.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LockPersonel(p_company integer, p_person varchar)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    SELECT btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')) INTO v_name
      FROM Tbl_Fee_DefinePersonel p
      JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
     WHERE p.Company = p_company AND p.PersonelCode = p_person
       FOR UPDATE OF p;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پرسنل انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN v_name;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_LockPersonel(integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_LockPersonel IS
    'Locks a person and gives its name. Called by dbo.Fun_Fee_MonthInfoGuard and dbo.SP_Fee_DifferenceMonthFee.';
