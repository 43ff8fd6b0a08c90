-- The amount columns of a sale table (Sal.Tbl_AmountColumns) that the session's user may not see: all of
-- them without the amounts right, none with it. A read function that serves a user's rows as jsonb takes
-- them out (to_jsonb(r) - Sal.Fun_HiddenAmountColumns(...)).
CREATE OR REPLACE FUNCTION Sal.Fun_HiddenAmountColumns(p_table regclass)
RETURNS text[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Sal.Fun_ShowsSaleAmounts() THEN
        RETURN '{}';
    END IF;
    RETURN coalesce((SELECT array_agg(x.ColumnName::text ORDER BY x.ColumnName) FROM Sal.Tbl_AmountColumns x
                      WHERE x.TableName = p_table), '{}');
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_HiddenAmountColumns(regclass) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_HiddenAmountColumns(regclass) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_HiddenAmountColumns IS
    'The amount columns of a sale table hidden from the session user (all without right 3341). Called by Sal.Fun_DocumentHeader and Sal.Fun_RowBuffer.';
