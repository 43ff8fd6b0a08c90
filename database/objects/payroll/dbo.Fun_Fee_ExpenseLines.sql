-- An expense of a person's month spread over the person's time sheet of that kind (p_index: 1 salary,
-- 2 bonus, 3 years of service, 4 leave) and item (0 for the fixed items' shared row): one line per share
-- whose cost centre's kind has a link of the item (p_latin), each share its percentage of the amount in
-- whole rials (halves to even), the last line what the others leave, so the lines sum to the amount
-- exactly. Without a time sheet: one line of the whole amount on the decree's cost centre (p_cc) and the
-- year's unabsorbed activity (p_prj), the Moein p_moein when given, else the item's link of the decree's
-- kind (p_ccKind). RNMoein is null where no link is found (the line then carries the error). One request of
-- dbo.Fun_Fee_ExpenseSpread, which the builds call for all their amounts at once.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ExpenseLines(p_company integer, p_person varchar, p_year integer,
                                                    p_month integer, p_index integer, p_item integer,
                                                    p_amount numeric, p_employee integer, p_insurance integer,
                                                    p_latin varchar, p_cc integer, p_cckind integer, p_prj integer,
                                                    p_moein integer DEFAULT NULL)
RETURNS TABLE (RNMoein integer, CC integer, CCGroup integer, Prj integer, PrjGroup integer, Amount numeric, Ord integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT e.RNMoein, e.CC, e.CCGroup, e.Prj, e.PrjGroup, e.Amount, e.Ord
      FROM dbo.Fun_Fee_ExpenseSpread(p_company, ARRAY[ROW(1, p_person, p_year, p_month, p_index, p_item, p_amount,
               p_employee, p_insurance, p_latin, p_cc, p_cckind, p_prj, p_moein)::dbo.Typ_Fee_ExpenseRequest]) e;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ExpenseLines IS
    'An expense spread over the person''s time sheet, or on the decree''s cost centre. For the payroll posting.';
