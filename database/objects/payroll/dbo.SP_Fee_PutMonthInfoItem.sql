-- Writes one item of a person's work record of a month (an amount or a text). Called inside the work
-- record's save only.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_PutMonthInfoItem(p_company integer, p_person varchar, p_year integer,
                                                      p_month integer, p_item varchar, p_amount numeric,
                                                      p_text varchar)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount, TextValue)
    VALUES (p_company, p_person, p_year, p_month, p_item, p_amount, p_text)
    ON CONFLICT (Company, PersonelCode, Year, Month, ItemName)
        DO UPDATE SET Amount = EXCLUDED.Amount, TextValue = EXCLUDED.TextValue
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_PutMonthInfoItem(integer, varchar, integer, integer, varchar, numeric, varchar)
    FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_PutMonthInfoItem IS
    'Writes one work record item. Called by dbo.SP_Fee_SaveMonthInfo.';
