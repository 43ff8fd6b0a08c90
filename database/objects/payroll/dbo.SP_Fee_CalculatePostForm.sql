-- The per-day dates of a person's work record of a month, between p_from (the month's first day) and
-- p_to (the next month's first day), "yyyy/mm/dd": after a save (p_flag 1) every monthly item counted by
-- its dates (ListType > 0) that the record holds takes the number of its dates of the month; after a delete
-- (p_flag 0) the month's dates go with the record. Called inside the work record's save and delete only.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalculatePostForm(p_flag integer, p_company integer, p_person varchar,
                                                       p_from varchar, p_to varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year integer := left(p_from, 4)::integer;
    v_month integer := substr(p_from, 6, 2)::integer;
BEGIN
    IF p_flag = 0 THEN
        DELETE FROM Tbl_Fee_PersonelActList
         WHERE Company = p_company AND PersonelCode = p_person AND aData >= p_from AND aData < p_to;
        RETURN;
    END IF;
    INSERT INTO Tbl_Fee_MonthInfoItems AS x (Company, PersonelCode, Year, Month, ItemName, Amount)
    SELECT p_company, p_person, v_year, v_month, i.LatinBehoof,
           (SELECT count(*) FROM Tbl_Fee_PersonelActList d
             WHERE d.Company = p_company AND d.PersonelCode = p_person AND d.RefBehoof = i.BehoofCode
               AND d.aData >= p_from AND d.aData < p_to)
      FROM Tbl_Fee_MonthInfo h
     CROSS JOIN LATERAL dbo.Fun_Fee_ActiveMonthItems(h.Company, h.EmployeeCode, h.CodeInsurance,
                                                      left(p_from, 7) || '/31') i
     WHERE h.Company = p_company AND h.PersonelCode = p_person AND h.Year = v_year AND h.Month = v_month
       AND i.ListType > 0 AND i.INTypeIndex IN (0, 1, 2, 3, 6, 7, 11)
    ON CONFLICT (Company, PersonelCode, Year, Month, ItemName) DO UPDATE SET Amount = EXCLUDED.Amount,
                                                                             TextValue = NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalculatePostForm(integer, integer, varchar, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_CalculatePostForm IS
    'Counts the per-day dates of a work record into its items, or removes them with it. Called by dbo.SP_Fee_SaveMonthInfo and dbo.SP_Fee_DeleteMonthInfo.';
