-- The cost centre a person's file gives at a date: the value of the item the setting FeeCostCenter names,
-- in the record in force at the date (dbo.Fun_Fee_FormValueAt) of the form holding it as an item that leads
-- to a decree, when it is a cost centre of the company. Null otherwise. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FileCostCenter(p_company integer, p_person varchar, p_date varchar)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- plpgsql: the value function is installed after this one.
    RETURN (SELECT c.RecNo
      FROM Main.Tbl_SystemManager s
      JOIN LATERAL (SELECT i.RefForm, i.RefBehoof FROM Main.Tbl_FormItems i
                     WHERE i.Company = s.Company AND i.RefBehoof = s.FeeCostCenter AND i.fLeadToFiat = 1
                     ORDER BY i.ID LIMIT 1) i ON true
      CROSS JOIN LATERAL (SELECT btrim(dbo.Fun_Fee_FormValueAt(p_company, p_person, i.RefForm, i.RefBehoof,
                                                               p_date)) AS Value) v
      JOIN Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND v.Value ~ '^[0-9]{1,9}$'
                                     AND c.RecNo = v.Value::integer
     WHERE s.Company = p_company);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FileCostCenter(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FileCostCenter(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FileCostCenter IS
    'The cost centre a person''s file gives at a date. Read by dbo.SP_Fee_SaveFiat and the decree window.';
