-- The sale documents' rights that stand twice in the rights catalogue: under the shop's sale forms (3180)
-- and, for the sales module's users, under the sales processes (3071). Each check of the shop's right
-- accepts its twin (Sal.Fun_HasSaleRight, Sal.SP_RequireSaleRight; the client reads the pairs).
CREATE OR REPLACE FUNCTION Sal.Fun_SaleRightTwins()
RETURNS TABLE (SaleRight integer, Twin integer) LANGUAGE sql IMMUTABLE AS $$
    VALUES (3341, 3342), (3183, 3343), (3184, 3344), (3186, 3345), (3113, 3346), (3194, 3347),
           (3254, 3348), (3255, 3349), (3256, 3350), (3259, 3351), (3257, 3352), (3258, 3353),
           (3264, 3354), (3265, 3355), (3266, 3356), (3267, 3357), (3276, 3358), (3277, 3359), (3278, 3360)
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleRightTwins() TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleRightTwins IS
    'The shop''s sale document rights and their twins under the sales processes. Read by Sal.Fun_HasSaleRight, Sal.SP_RequireSaleRight and the sales windows'' rights checks.';
