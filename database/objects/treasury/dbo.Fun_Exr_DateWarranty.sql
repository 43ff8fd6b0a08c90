-- The expiry in force of a guarantee letter on a side: its latest extension's new expiry, else its own,
-- document p_recno left out. Every extension counts, whatever the date and day number passed.
CREATE OR REPLACE FUNCTION dbo.Fun_Exr_DateWarranty(p_company integer, p_number varchar, p_date varchar,
                                                    p_dayno integer, p_recno integer, p_side text)
RETURNS varchar LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT w.Date1 FROM Exr.Fun_Warranties(p_company, p_side, p_recno) w
             WHERE w.AggreementNumber = p_number LIMIT 1);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Exr_DateWarranty(integer, varchar, varchar, integer, integer, text)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Exr_DateWarranty IS
    'The expiry in force of a guarantee letter. Called by the treasury lists.';
