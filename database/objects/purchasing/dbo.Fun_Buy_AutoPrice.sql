-- Whether a service purchase document of a kind and base option is priced automatically: items in transit
-- and fixed-asset costs always, a return when it is based on a warehouse document, a purchase never.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_AutoPrice(p_kind integer, p_index_base integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_kind IN (1016, 1017) THEN true
                WHEN p_kind IN (1091, 1092) THEN coalesce(p_index_base, 1000) > 1000 AND p_index_base <= 1160
                ELSE false END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_AutoPrice(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_AutoPrice IS
    'Whether a service purchase document of a kind and base option is priced automatically. Called by the service purchase save and BuyDocumentsData::fAutoPrice.';
