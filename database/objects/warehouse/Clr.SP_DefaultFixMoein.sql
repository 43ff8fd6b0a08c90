-- Creates the company's missing fixed warehouse roles (1 to 17) without accounts, in one statement; the
-- roles that exist keep their titles and accounts. Role 17 takes the difference between a return to the
-- supplier at its purchase's value and the stock's average (the return's correction row). Needs right 1277.
CREATE OR REPLACE FUNCTION Clr.SP_DefaultFixMoein(p_company integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_added integer;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Clr.SP_RequireRight(1277);
    INSERT INTO Tbl_Clr_DefineFixMoein (RecNo, Company, NameFix)
    SELECT r.n, v_actor.Company, r.Name
      FROM unnest(ARRAY['واسط تبديل و دمونتاژ كالا', 'واسط انتقالي بين انبارها', 'واسط تبديل عامل رديابي',
                        'تعديلات سنواتي', 'ماليات بر ارزش افزوده', 'عوارض بر ارزش افزوده', 'ارسال اماني نزد ديگران',
                        'دريافت اماني از ديگران', 'واسط ضايعاتي', 'حساب انتظامی ما نزد دیگران',
                        'طرف حساب انتظامی ما نزد دیگران', 'حساب انتظامی دیگران نزد ما',
                        'طرف حساب انتظامی دیگران نزد ما', 'ضایعات غیر عادی', 'فروش ضایعات', 'واسط دارايي ثابت',
                        'تفاوت بهای برگشت از خرید'])
           WITH ORDINALITY AS r(Name, n)
     ORDER BY r.n
    ON CONFLICT (Company, RecNo) DO NOTHING;
    GET DIAGNOSTICS v_added = ROW_COUNT;
    RETURN v_added;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DefaultFixMoein(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DefaultFixMoein(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DefaultFixMoein IS
    'Creates the missing default fixed warehouse roles of the session''s company; returns how many. Called by the fixed accounts window.';
