-- The refusal of a warehouse document of kind p_kind built on a document of kind p_base (named p_base_name)
-- that the kind's settings do not take as a base; p_doing names what was asked ("صدور حواله کالا"). It says
-- which cell of the warehouse documents' settings takes the base's code, which a new company's new sale
-- forms lack.
CREATE OR REPLACE FUNCTION Clr.Fun_BaseNotTaken(p_company integer, p_kind integer, p_base integer,
                                               p_base_name text, p_doing text)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'سند از نوع "' || coalesce(p_base_name, '') || '" نمی تواند مبنای ' || p_doing
           || ' باشد؛ در «انبار و حسابداري انبار» → «تنظيمات» → «تنظيمات اسناد»، در ردیف «'
           || coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s
                         WHERE s.Company = p_company AND s.IndexKind = p_kind), p_kind::text)
           || '» کد ' || p_base || ' را به ستون «سند مبنا» بیفزایید.'
$$;
REVOKE ALL ON FUNCTION Clr.Fun_BaseNotTaken(integer, integer, integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_BaseNotTaken IS
    'The refusal of a base a warehouse kind''s settings do not take, naming the settings cell to mend; used by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar.';
