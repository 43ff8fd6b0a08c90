-- Sets how the chosen persons' payments of a month were paid, keeping the date of payment stored: the
-- rules and the arguments of dbo.SP_Fee_UpdatePayType, without its date.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_PayTypeSet(p_kind varchar, p_company integer, p_year integer,
                                                 p_month integer, p_index integer, p_persons varchar[],
                                                 p_paytype integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN dbo.SP_Fee_UpdatePayType(p_kind, p_company, p_year, p_month, p_index, p_persons, p_paytype, NULL);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_PayTypeSet(varchar, integer, integer, integer, integer, varchar[], integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_PayTypeSet(varchar, integer, integer, integer, integer, varchar[], integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_PayTypeSet IS
    'Sets the payment method of chosen payments of a month. For the payment-method report.';
